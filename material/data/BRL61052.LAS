The Kiss
Every spring, Class 6 at Hillside School put on a play for the whole school. This year Mrs Hill chose The Frog Prince.
Maya got the part of the princess. She was very happy and learnt all her lines in two days. Then she read the last page. At the end of the play, the princess had to kiss the frog. Only then could he turn back into a prince.
"Who is the frog?" she asked.
"Leo," said Mrs Hill.
The whole class shouted, "Ooooh!" Maya's face went as red as a tomato. Leo sat behind her in maths. He pulled silly faces and he told terrible jokes.
For three weeks, the class practised every afternoon. Maya was a very good princess. But every time they came to the last page, she stopped.
"We'll do the kiss on the night," she said.
Mrs Hill sighed. "All right. But only a quick one on the cheek, please."
At last the big night came. The hall was full of parents. Maya's grandmother sat in the front row in her best green hat.
The first scenes were perfect. The princess dropped her golden ball into the well. The frog brought it back and hopped after her into the castle. He ate from her plate and drank from her cup.
Then it was time for the kiss. Leo sat on a stool in the middle of the stage. He wore a green costume and a big frog head with round yellow eyes. Maya walked towards him very slowly. Her heart was beating fast. She bent down and closed her eyes.
At that moment Leo sneezed. It was a huge sneeze. The frog head flew off and rolled across the stage.
Then Maya ran after the head. She picked it up, looked into its yellow eyes and gave it a loud kiss on the nose.
Leo jumped up from his stool. "I'm free!" he shouted. "I'm a prince again!"
The audience laughed and clapped.
After the play, Maya's grandmother gave her a big hug. "That was the best kiss I have ever seen," she said.
Leo came over too. "Thanks for kissing the head and not me," he whispered.
"You're welcome," said Maya. "Next year you can be the princess."
